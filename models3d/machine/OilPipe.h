#pragma once
// One flexible coolant hose of the milling machine (ball-joint links and a nozzle) with its spray
// of 50 particles. The machine owns hoses 1 and 2; the view draws them every frame with the
// coolant code (9 off: the living particles finish, none start).
//
// Millimetres, degrees; the hose hangs along local -Y from its mount.

class COilPipe {
public:
    static constexpr int kParticles = 50;
    static constexpr int kMaxSegments = 10;

    struct Particle {
        bool active = false;
        float life = 1.0f;
        float fade = 0.0f;
        float position[3] = {0, 0, 0};
        float velocity[3] = {0, 0, 0};
    };

    explicit COilPipe(int hoseNumber = 1);
    COilPipe(const COilPipe&) = delete;
    COilPipe& operator=(const COilPipe&) = delete;
    virtual ~COilPipe() = default;

    // (Re)builds the shape lists (0 both, 1 hose 1, 2 hose 2) in the current GL context, after
    // resetting both gravities to 5 along -Y.
    void BuildList(int which);
    void DeleteLists();
    // One more (+1) or one fewer (-1) straight segment, within 0..10; the hose's list is rebuilt
    // when a GL context holds it. False when refused.
    bool AdjustLength(int hose, int direction);
    // Half a degree more or less bend: hose 1 within -16 .. 2, hose 2 within -6 .. 4.
    bool AdjustAngle(int hose, int direction);
    // The hose, its spray and, with `label`, its number.
    void Draw(int coolantCode, bool label);

    // One frame of the spray (headless): moves, ages and respawns the particles.
    void UpdateParticles(int coolantCode);
    int LivingParticles() const;

    Particle m_particles[kParticles];
    unsigned m_list1 = 0, m_list2 = 0;
    float m_segmentRadius = 10.0f;
    float m_segmentLength = 12.0f;
    float m_hoseColor[4] = {0.28f, 0.28f, 0.68f, 0.5f};
    float m_nozzleColor[4] = {0.7f, 0.3f, 0.3f, 0.5f};
    float m_sprayColor[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    float m_labelColor[4] = {0.8f, 0.8f, 0.2f, 0.5f};
    float m_speedDivisor = 2.0f;
    float m_particleSize = 1.0f;  // 1 for a mist (M07), 5 for a flood (M08)
    float m_gravityDir1[3] = {0, -1, 0}, m_gravity1 = 5.0f;
    float m_gravityDir2[3] = {0, -1, 0}, m_gravity2 = 5.0f;
    unsigned char m_hoseNumber = 1;
    int m_straight1 = 6, m_straight2 = 3;
    float m_bend1 = 0.0f, m_bend2 = 0.0f;
    char m_label[2] = {'1', '\0'};

private:
    static float NewFade();
    void Respawn(Particle& p, bool atNozzle) const;
    void CompileSegment(bool nozzle) const;
    void CompileHose(int hose) const;
};
