/*
 * Builds the teams report in two shapes from one protected constructor, whose flag picks the plain
 * list or the grouped one. Under each team a subdetail lists its professionals, fetched by the
 * team's COD while the report prints. The grouped class builds on that layout, adds the group
 * bands and hides the summary, and DefineGrupo then points the group and the freed column at area
 * or unit.
 */
#include "U_rel_equipe.h"

QString ModalidadeBucal(const QVariant& bucal)
{
    // Tested before the conversion because toInt gives 0 for a null, which would print as
    // "Modalidade 1".
    if (bucal.isNull()) return QString();
    const int b = bucal.toInt();
    return b == 0 ? QStringLiteral("Modalidade 1") : b == 1 ? QStringLiteral("Modalidade 2") : QString();
}

Tfrm_rel_equipe::Tfrm_rel_equipe(QWidget* parent) : Tfrm_rel_equipe(false, parent) {}

Tfrm_rel_equipe::Tfrm_rel_equipe(bool agrupado, QWidget* parent) : TfrmCustomRel(parent)
{
    // The flag also decides the object name, so the two layouts can be told apart at run time.
    setObjectName(agrupado ? QStringLiteral("frm_rel_equipe_group") : QStringLiteral("frm_rel_equipe"));
    const QString titulo = agrupado ? QStringLiteral("Cadastro de Equipes de Saúde Classificado por Grupo")
                                    : QStringLiteral("Cadastro de Equipes de Saúde");
    RelCadastro::Cabecalho(*this, titulo);
    TReportBand& ch = *ColumnHeaderBand1;
    ch.Font.Bold = true;
    ch.AddLabel(0, 1, 16, 5, QStringLiteral("Código")).right();
    ch.AddLabel(20, 1, 60, 5, QStringLiteral("Descrição"));
    // The grouped layout leaves the space from 82 to 164 empty here; the derived constructor fills
    // it with the one column that is not the group.
    if (!agrupado) {
        ch.AddLabel(82, 1, 40, 5, QStringLiteral("Área"));
        ch.AddLabel(124, 1, 40, 5, QStringLiteral("Unidade"));
    }
    ch.AddLabel(166, 1, 24, 5, QStringLiteral("Saúde Bucal"));
    ch.AddHLine(6.5);
    TReportBand& d = *DetailBand1;
    d.AddField(0, 1, 16, 4.5, QStringLiteral("COD")).right();
    d.AddField(20, 1, 60, 4.5, QStringLiteral("DESCRICAO"));
    if (!agrupado) {
        d.AddField(82, 1, 40, 4.5, QStringLiteral("AREA"));
        d.AddField(124, 1, 40, 4.5, QStringLiteral("NFAN"));
    }
    // A calculated cell, since BUCAL holds a code and the report needs its words; the function is
    // run for each printed row.
    d.AddCalc(166, 1, 24, 4.5, [](const TReportRow& l) { return ModalidadeBucal(l.value(QStringLiteral("BUCAL"))); });
    if (!agrupado) {
        d.AddLabel(20, 6, 34, 4.5, QStringLiteral("População Assistida:")).bold();
        d.AddField(55, 6, 135, 4.5, QStringLiteral("DESCR_POPULACAO"));
        // The plain list has a second line at 6 that is 4.5 high and ends at 10.5, hence 11; the
        // grouped one has a single line ending at 5.5, hence 6.
        d.Height = 11;
    } else {
        d.Height = 6;
    }
    // Members united with the agents of the micro-areas of the team's area;
    // the union prints each name once.
    m_profissionais = std::make_unique<RelCadastro::TSubLista>(
        QStringLiteral("select f.nome from equipe2 e2 inner join funcionarios f on f.cod = e2.codfunc where e2.codequipe = ? "
                       "union "
                       "select f.nome from equipe e inner join area2 a2 on a2.codarea = e.area "
                       "inner join microarea m on m.cod = a2.codmicro inner join funcionarios f on f.cod = m.agente "
                       "where e.cod = ?"),
        QStringLiteral("Equipe não possue profissionais"));
    // The lambda runs while printing and reaches the list through this, so m_profissionais must
    // still exist then.
    profissionais = &qrpPrincipal.Data().AddSubDetail(
        [this](const TReportRow& equipe) { return m_profissionais->Linhas(equipe.value(QStringLiteral("COD"))); });
    TReportBand& h = profissionais->Header(agrupado ? 11 : 6);
    h.AddLabel(20, 1, 80, 4.5, QStringLiteral("Profissionais da Equipe de Saúde")).bold();
    // The grouped layout prints the assisted population here instead of in the detail band, which
    // is why this header is 11 high and not 6.
    if (agrupado) {
        h.AddLabel(20, 6, 34, 4.5, QStringLiteral("População Assistida:")).bold();
        // DESCR_POPULACAO belongs to the team, not to the professional's row, so it is read from
        // the master row; without a master the cell stays empty.
        h.AddCalc(55, 6, 135, 4.5, [](const TReportRow& l) {
            return l.master() ? l.master()->value(QStringLiteral("DESCR_POPULACAO")) : QVariant();
        });
    }
    profissionais->Detail(5).AddField(24, 0.5, 120, 4.5, QStringLiteral("NOME"));
    profissionais->Footer(2);
    QRExprTotal->X = 0;
    QRExprTotal->W = 80;
    QRExprTotal->Align = TReportAlign::Left;
    QRExprTotal->prefix(QStringLiteral("Total de Equipes: "));
    qrpPrincipal.Caption = agrupado ? titulo : QStringLiteral("Visualização de Impressão");
}

Tfrm_rel_equipe_group::Tfrm_rel_equipe_group(QWidget* parent) : Tfrm_rel_equipe(true, parent)
{
    // AREA is only the starting column; DefineGrupo replaces the key with a code and may switch
    // the group to the unit.
    grupo = &qrpPrincipal.AddGroup(QStringLiteral("AREA"));
    TReportBand& h = grupo->Header(7);
    h.Font.Bold = true;
    // The caption is kept as a pointer, while the value beside it is given a name and looked up by
    // that name in DefineGrupo.
    qrlGrupo = &h.AddLabel(0, 1, 20, 5, QStringLiteral("Área:")).named(QStringLiteral("qrlGrupo"));
    h.AddField(22, 1, 150, 5, QStringLiteral("AREA")).named(QStringLiteral("qrdbGrupo"));
    h.AddHLine(6.5);
    grupo->Footer(7).AddCount(0, 1, 80, 5).prefix(QStringLiteral("Total de Equipes: ")).bold();
    // The totals are printed per group in the footer above, so the report-wide band is switched
    // off.
    SummaryBand1->Visible = false;
    qrlOutro = &ColumnHeaderBand1->AddLabel(82, 1, 80, 5, QStringLiteral("Unidade:"));
    qrdbOutro = &DetailBand1->AddField(82, 1, 80, 4.5, QStringLiteral("NFAN"));
}

// Sets key, printed value and the remaining column together, so that the column always shows what
// the group does not. With porArea true the report breaks on ARE, heads the group with AREA and
// prints NFAN on each team; with false it breaks on UNIDADE, heads with NFAN and prints AREA.
void Tfrm_rel_equipe_group::DefineGrupo(bool porArea)
{
    const QString campo = porArea ? QStringLiteral("AREA") : QStringLiteral("NFAN");
    // The area or unit breaks by its code: two of one name are two groups.
    grupo->KeyField = porArea ? QStringLiteral("ARE") : QStringLiteral("UNIDADE");
    qrlGrupo->Text = porArea ? QStringLiteral("Área:") : QStringLiteral("Unidade:");
    // Only the printed field changes here; if no item has that name, the header keeps its former
    // field.
    if (TReportItem* i = qrpPrincipal.FindItem(QStringLiteral("qrdbGrupo"))) i->Field = campo;
    qrlOutro->Text = porArea ? QStringLiteral("Unidade:") : QStringLiteral("Área");
    qrdbOutro->Field = porArea ? QStringLiteral("NFAN") : QStringLiteral("AREA");
}
