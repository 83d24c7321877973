#include "USel_VacinasAtrasadas.h"

#include "Abort.h"
#include "ReportPreview.h"
#include "ReportSource.h"
#include "ClassRegistry.h"
#include "DataSet.h"
#include "UDMConexao.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"
#include "URel_VacinAtras.h"
#include "UTipoDose.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cstdlib>

REGISTRA_CLASSE(TfrmSel_VacinasAtrasadas);

namespace {

QLineEdit* lista(QWidget* parent, const char* nome)
{
    auto* e = componente<QLineEdit>(parent, nome);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,\\- ]*")), e));
    e->setEnabled(false);
    return e;
}

QButtonGroup* radios(QWidget* parent, const QString& titulo, const QStringList& textos, QGroupBox*& caixa)
{
    caixa = new QGroupBox(titulo, parent);
    auto* h = new QHBoxLayout(caixa);
    auto* g = new QButtonGroup(caixa);
    for (int i = 0; i < textos.size(); ++i) {
        auto* r = new QRadioButton(textos[i], caixa);
        g->addButton(r, i);
        h->addWidget(r);
    }
    g->button(0)->setChecked(true);
    return g;
}

// The report's rows, one at a time from the ordered statement, with the
// fields of the layouts (DefineCamposVacinasAtrasadas) as the dataset held
// them: texts cut to their size, the days late and the dose's name.
class TFonteVacinasAtrasadas : public TReportSource {
public:
    TFonteVacinasAtrasadas(DbStatement& st, const TClientDataSet& campos, const QDate& referencia, QProgressBar* progresso,
                           int total)
        : m_st(st), m_referencia(referencia), m_progresso(progresso), m_total(total)
    {
        for (const auto& f : campos.Fields()) m_nomes << f->FieldName;
        m_valores.resize(m_nomes.size());
    }
    QStringList fieldNames() const override { return m_nomes; }
    bool next() override
    {
        if (!m_aberto) {
            m_st.open();
            m_aberto = true;
        }
        if (!m_st.fetch()) return false;
        if (++m_posicao % 1000 == 0 || m_posicao == m_total) m_progresso->setValue(qMin(m_posicao, m_total));
        const QVariantList c = m_st.row();
        const QDate nasc = c[2].toDate();
        const int tipo = c[9].toInt();
        const qint64 diferenca = nasc.daysTo(m_referencia) * 12 / 365 - c[10].toLongLong();
        const QString nomeDose = tipo >= TTiposDose::Primeiro && tipo <= TTiposDose::Ultimo ? TTiposDose::Nome(tipo)
                                                                                           : QStringLiteral("Não Inform.");
        valor("CODPAC", QString::number(c[0].toLongLong()));
        valor("NOMEPAC", c[1].toString().left(40));
        valor("CODVAC", QString::number(c[8].toLongLong()));
        valor("NOMEVAC", c[11].toString().left(30));
        valor("NASCTO", nasc);
        valor("NOMEBAIRRO", c[5].toString().left(30));
        valor("NOMERUA", c[4].toString().left(30));
        valor("NUMERO", c[3].toString().left(20));
        valor("FONE", c[6].toString().left(20));
        valor("CELULAR", c[7].toString().left(20));
        valor("DIAS", int(std::abs(diferenca) * 30));
        valor("NOMEDOSE", nomeDose.left(20));
        valor("ENDERECO",
              (c[4].toString() + QStringLiteral(", ") + c[3].toString() + QStringLiteral(" - ") + c[5].toString()).left(80));
        return true;
    }
    QVariant value(int column) const override { return m_valores.value(column); }

private:
    void valor(const char* campo, const QVariant& v)
    {
        const int i = int(m_nomes.indexOf(QLatin1String(campo)));
        if (i >= 0) m_valores[i] = v;
    }
    DbStatement& m_st;
    QDate m_referencia;
    QProgressBar* m_progresso;
    int m_total;
    QStringList m_nomes;
    QVector<QVariant> m_valores;
    bool m_aberto = false;
    int m_posicao = 0;
};

} // namespace

TfrmSel_VacinasAtrasadas::TfrmSel_VacinasAtrasadas(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmSel_VacinasAtrasadas"));
    setWindowTitle(QStringLiteral("Vacinas Atrasadas"));
    auto* selecao = new QGroupBox(QStringLiteral("  Seleção  "), this);
    ck_paciente = componente<QCheckBox>(selecao, "ck_paciente");
    ck_paciente->setText(QStringLiteral("Paciente:"));
    edt_paciente = lista(selecao, "edt_paciente");
    spbtnPesqPac = botao<QPushButton>(selecao, "spbtnPesqPac", QStringLiteral("..."));
    ck_vacina = componente<QCheckBox>(selecao, "ck_vacina");
    ck_vacina->setText(QStringLiteral("Vacinas:"));
    edt_vacina = lista(selecao, "edt_vacina");
    spbtnPesqVac = botao<QPushButton>(selecao, "spbtnPesqVac", QStringLiteral("..."));
    ChkBoxIdade = componente<QCheckBox>(selecao, "ChkBoxIdade");
    ChkBoxIdade->setText(QStringLiteral("Idade: "));
    EdtIdadInic = componente<QLineEdit>(selecao, "EdtIdadInic");
    EdtIdadInic->setMaxLength(2);
    EdtIdadFim = componente<QLineEdit>(selecao, "EdtIdadFim");
    EdtIdadFim->setMaxLength(3);
    for (QLineEdit* e : {EdtIdadInic, EdtIdadFim}) {
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        e->setMaximumWidth(50);
        e->setEnabled(false);
    }
    edtDtEmissao = componente<QLineEdit>(selecao, "edtDtEmissao");
    edtDtEmissao->setInputMask(QStringLiteral("99/99/9999;_"));
    edtDtEmissao->setMaximumWidth(100);
    QGroupBox* gOrdem = nullptr;
    QGroupBox* gSexo = nullptr;
    rgOrdem = radios(this, QStringLiteral(" Ordenar por "),
                     {QStringLiteral("Nome Pac."), QStringLiteral("Endereço"), QStringLiteral("Dt Nascto")}, gOrdem);
    rgSexo = radios(this, QStringLiteral(" Sexo "), {QStringLiteral("Ambos"), QStringLiteral("Masculino"), QStringLiteral("Feminino")}, gSexo);
    chkVencidas = componente<QCheckBox>(this, "chkVencidas");
    chkVencidas->setText(QStringLiteral("Vencidas"));
    chkVencidas->setToolTip(QStringLiteral("Já passou a data de aplicação"));
    chkVencidas->setChecked(true);
    chkQuebra = componente<QCheckBox>(this, "chkQuebra");
    chkQuebra->setText(QStringLiteral("Por Vacina"));
    chkQuebra->setToolTip(QStringLiteral("Quebra por Vacina"));
    chkQuebra->setChecked(true);
    prgbarEstoque = componente<QProgressBar>(this, "prgbarEstoque");
    prgbarEstoque->hide();
    btnImprime = botao<QPushButton>(this, "btnImprime", QStringLiteral("&Imprimir"));
    bt_fechar = botao<QPushButton>(this, "bt_fechar", QStringLiteral("&Fechar"));
    for (QPushButton* b : {spbtnPesqPac, spbtnPesqVac}) b->setFocusPolicy(Qt::NoFocus);

    auto* g = new QGridLayout(selecao);
    g->addWidget(ck_paciente, 0, 0);
    g->addWidget(edt_paciente, 0, 1, 1, 3);
    g->addWidget(spbtnPesqPac, 0, 4);
    g->addWidget(ck_vacina, 1, 0);
    g->addWidget(edt_vacina, 1, 1, 1, 3);
    g->addWidget(spbtnPesqVac, 1, 4);
    g->addWidget(ChkBoxIdade, 2, 0);
    g->addWidget(EdtIdadInic, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("a"), selecao), 2, 2);
    g->addWidget(EdtIdadFim, 2, 3);
    g->addWidget(rotulo(QStringLiteral("Data Emiss.:"), edtDtEmissao, selecao), 3, 0);
    g->addWidget(edtDtEmissao, 3, 1);
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(gOrdem);
    opcoes->addWidget(gSexo);
    auto* marcas = new QHBoxLayout;
    marcas->addWidget(chkVencidas);
    marcas->addWidget(chkQuebra);
    marcas->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addWidget(selecao);
    v->addLayout(opcoes);
    v->addLayout(marcas);
    v->addWidget(prgbarEstoque);
    v->addLayout(linhaDeBotoes({btnImprime, bt_fechar}));

    connect(ck_paciente, &QCheckBox::toggled, this, [this] { TFuncaoGeral::HabilitaEdit(ck_paciente, edt_paciente); });
    connect(ck_vacina, &QCheckBox::toggled, this, [this] { TFuncaoGeral::HabilitaEdit(ck_vacina, edt_vacina); });
    connect(ChkBoxIdade, &QCheckBox::toggled, this, [this] {
        TFuncaoGeral::HabilitaEdit(ChkBoxIdade, EdtIdadInic);
        TFuncaoGeral::HabilitaEdit(ChkBoxIdade, EdtIdadFim);
    });
    for (QLineEdit* e : {edt_paciente, edt_vacina}) e->installEventFilter(this);
    connect(spbtnPesqPac, &QPushButton::clicked, this, &TfrmSel_VacinasAtrasadas::spbtnPesqPacClick);
    connect(spbtnPesqVac, &QPushButton::clicked, this, &TfrmSel_VacinasAtrasadas::spbtnPesqVacClick);
    connect(btnImprime, &QPushButton::clicked, this, [this] {
        try {
            btnImprimeClick();
        } catch (const EAbort&) {
        }
    });
    connect(bt_fechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

bool TfrmSel_VacinasAtrasadas::eventFilter(QObject* watched, QEvent* event)
{
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (e == edt_paciente || e == edt_vacina) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
            if (e == edt_paciente) spbtnPesqPacClick();
            else spbtnPesqVacClick();
            return true;
        }
        if (event->type() == QEvent::FocusOut && SaidaReal(event)) TFuncaoGeral::AjustaVirgulas(e);
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmSel_VacinasAtrasadas::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    edtDtEmissao->setText(TFuncaoGeral::DataSessao().toString(QStringLiteral("dd/MM/yyyy")));
}

void TfrmSel_VacinasAtrasadas::spbtnPesqPacClick()
{
    if (!ck_paciente->isChecked()) return;
    TfrmPesquisaPacientes pesquisa(this);
    QString codigo;
    pesquisa.Pesquisa(codigo);
    if (!codigo.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_paciente, codigo);
}

void TfrmSel_VacinasAtrasadas::spbtnPesqVacClick()
{
    if (!ck_vacina->isChecked()) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("NOMEABR"), QStringLiteral("Nome da Vacina"), QString(), 280);
    const QString c = p->Pesquisa(QStringLiteral("Vacina"), QStringLiteral("COD"), QStringLiteral("NOMEABR"),
                                  QStringLiteral("Select Cod, Nomeabr from Medic where Vacina = 1 order by Nomeabr"), false);
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_vacina, c);
}

void TfrmSel_VacinasAtrasadas::btnImprimeClick()
{
    const QDate referencia = TFuncaoGeral::TextoParaData(edtDtEmissao->text());
    if (!referencia.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data Inválida"), edtDtEmissao);
        return;
    }
    // The lists go through the shell's parser, which refuses a bad item.
    const QString filtroPac = TFuncaoGeral::FiltroListaMarcado(ck_paciente, QStringLiteral("p.codi_pacientes"),
                                                               edt_paciente->text(), false);
    const QString filtroVac = TFuncaoGeral::FiltroListaMarcado(ck_vacina, QStringLiteral("v.codvacina"), edt_vacina->text(), false);
    // The candidates are the product of the calendar and the patients; the
    // database keeps the doses not given (of any kind, counted by vaccine and
    // dose kind) that are past due (or, with "Vencidas" off, still to come)
    // by the report's month formula, and gives them in the report's order,
    // so the rows stream into the report and none is held in memory.
    QString sql = QStringLiteral(
        "select p.codi_pacientes, p.nome_pacientes, p.nasc_pacientes, p.nume_pacientes, r.nome_ruas, b.nome_bairros, "
        "p.fone_pacientes, p.fone2, v.codvacina, v.tipo, v.idade, m.nomeabr "
        "from vacina_cal v inner join medic m on m.cod = v.codvacina "
        "inner join pacientes p on p.codi_pacientes > 0 "
        "left join ruas r on r.codi_ruas = p.codi_ruas left join bairros b on b.codi_bairros = p.codi_bairros "
        "where m.ativo = 1 and p.ativo = 'S' and p.falecido = 'N' and p.nasc_pacientes is not null");
    sql += filtroPac + filtroVac;
    QVariantList parametros;
    const bool porIdade = ChkBoxIdade->isChecked() && !EdtIdadInic->text().isEmpty() && !EdtIdadFim->text().isEmpty();
    if (porIdade) {
        sql += QStringLiteral(" and datediff(day from p.nasc_pacientes to cast(? as date)) / 365 between ? and ?");
        parametros << referencia << EdtIdadInic->text().toInt() << EdtIdadFim->text().toInt();
    }
    if (rgSexo->checkedId() == 1) sql += QStringLiteral(" and p.sexo_pacientes = 'M'");
    if (rgSexo->checkedId() == 2) sql += QStringLiteral(" and p.sexo_pacientes = 'F'");
    sql += QStringLiteral(" and not exists (select 1 from vacina_his vh join vacina_cal d on d.cod = vh.coddose "
                          "where vh.codpac = p.codi_pacientes and coalesce(d.codvacina, 0) = v.codvacina "
                          "and coalesce(d.tipo, 0) = coalesce(v.tipo, 0))");
    // Months of age (whole days * 12 / 365, cut toward zero) against the
    // calendar's age of the dose.
    sql += chkVencidas->isChecked()
               ? QStringLiteral(" and datediff(day from p.nasc_pacientes to cast(? as date)) * 12 / 365 > coalesce(v.idade, 0)")
               : QStringLiteral(" and datediff(day from p.nasc_pacientes to cast(? as date)) * 12 / 365 < coalesce(v.idade, 0)");
    parametros << referencia;
    // The order of the layout on the values it prints (a name cut to its
    // field, no value as empty text); a patient's doses by vaccine and kind.
    const QString nomeVac = QStringLiteral("coalesce(substring(m.nomeabr from 1 for 30), '')");
    const QString ordensPac[] = {QStringLiteral("coalesce(substring(p.nome_pacientes from 1 for 40), '')"),
                                 QStringLiteral("coalesce(substring(b.nome_bairros from 1 for 30), ''), "
                                                "coalesce(substring(r.nome_ruas from 1 for 30), '')"),
                                 QStringLiteral("p.nasc_pacientes")};
    const int ordem = qBound(0, rgOrdem->checkedId(), 2);
    const QString ordenacao = QStringLiteral(" order by ") + (chkQuebra->isChecked() ? nomeVac + QStringLiteral(", ") : QString())
        + ordensPac[ordem] + QStringLiteral(", p.codi_pacientes, v.codvacina, v.tipo, v.cod");

    auto tr = dmConexao->SQLConexao.startReadTransaction();
    const int total = tr->selectValue(QStringLiteral("select count(*) from (") + sql + QStringLiteral(")"), parametros).toInt();
    if (total == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Sem dados para emitir."));
        return;
    }
    TFuncaoConfig::GravaComandoSQL(sql + ordenacao, windowTitle());
    std::unique_ptr<TfrmCustomRel> rel;
    if (chkQuebra->isChecked())
        rel = std::make_unique<TfrmRel_VacinAtras_Vac>();
    else
        rel = std::make_unique<TfrmRel_VacinAtras_Pac>();
    rel->qrlTituloRel->Text = QStringLiteral("Vacinas em Atraso - ") + referencia.toString(QStringLiteral("dd/MM/yyyy"));
    DefineCamposVacinasAtrasadas(rel->cdsPrincipal);

    prgbarEstoque->setMaximum(total);
    prgbarEstoque->setValue(0);
    prgbarEstoque->show();
    DbStatement linhas(*tr, sql + ordenacao);
    linhas.bindAll(parametros);
    TFonteVacinasAtrasadas fonte(linhas, *rel->cdsPrincipal, referencia, prgbarEstoque, total);
    rel->qrpPrincipalBeforePrint();
    const TReportDocumentPtr documento = rel->qrpPrincipal.Render(fonte);
    prgbarEstoque->hide();
    TReportOutput::Preview(documento, QApplication::activeWindow());
}
