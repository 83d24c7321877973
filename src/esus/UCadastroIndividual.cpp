#include "UCadastroIndividual.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "ULayout.h"
#include "ULogar.h"
#include "UControlesEsus.h"
#include "UDMConexao.h"
#include "UDateEdit.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralValidacao.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <QGroupBox>
#include <QHBoxLayout>

REGISTRA_CLASSE(TfrmCadastroIndividual);

namespace {

using Opcoes = QList<QPair<QString, QVariant>>;
QString S(const char* t) { return QString::fromUtf8(t); }

TfrmFichaEsus::TCampos campos()
{
    TfrmFichaEsus::TCampos c;
    c.origem = QStringLiteral("COD_CADASTRO_INDIVIDUAL_ORIGEM");
    c.atualizacao = QStringLiteral("FICHA_DE_ATUALIZACAO");
    return c;
}

// Dependent answers: the box, and the columns it enables when ticked.
struct TDependencia {
    const char* mestre;
    QStringList dependentes;
    bool vazioEhN;   // unticking writes "N" in the kinds instead of emptying them
};

const QStringList kDeficiencias = {QStringLiteral("DEFICIENCIA_AUDITIVA"), QStringLiteral("DEFICIENCIA_VISUAL"),
                                   QStringLiteral("DEFICIENCIA_INTELECTUAL"), QStringLiteral("DEFICIENCIA_FISICA"),
                                   QStringLiteral("DEFICIENCIA_OUTRA")};
const QStringList kCardiacas = {QStringLiteral("DOENCA_CARDIACA_INSUFICIENCIA"), QStringLiteral("DOENCA_CARDIACA_OUTRO"),
                                QStringLiteral("DOENCA_CARDIACA_NAO_SABE")};
const QStringList kRins = {QStringLiteral("DOENCA_RINS_INSUFICIENCIA"), QStringLiteral("DOENCA_RINS_OUTRO"),
                           QStringLiteral("DOENCA_RINS_NAO_SABE")};
const QStringList kRespiratorias = {QStringLiteral("DOENCA_RESPIRATORIA_ASMA"), QStringLiteral("DOENCA_RESPIRATORIA_EFISEMA"),
                                    QStringLiteral("DOENCA_RESPIRATORIA_OUTRO"), QStringLiteral("DOENCA_RESPIRATORIA_NAO_SABE")};
const QStringList kHigiene = {QStringLiteral("HIGIENE_PESSOAL_BANHO"), QStringLiteral("HIGIENE_PESSOAL_SANITARIO"),
                              QStringLiteral("HIGIENE_PESSOAL_BUCAL"), QStringLiteral("HIGIENE_PESSOAL_OUTROS")};
const QStringList kCriancaCaixas = {QStringLiteral("RESPONS_CRIANCA_ADULTO_RESPONS"), QStringLiteral("RESPONS_CRIANCA_OUTRA_CRIANCA"),
                                    QStringLiteral("RESPONS_CRIANCA_ADOLESCENTE"), QStringLiteral("RESPONS_CRIANCA_SOZINHA"),
                                    QStringLiteral("RESPONS_CRIANCA_CRECHE"), QStringLiteral("RESPONS_CRIANCA_OUTRO")};
const QStringList kRua = {QStringLiteral("TEMPO_SITUACAO_RUA"), QStringLiteral("RECEBE_BENEFICIO"),
                          QStringLiteral("POSSUI_REFERENCIA_FAMILIAR"), QStringLiteral("QTDE_ALIMENTACOES_DIA"),
                          QStringLiteral("ORIG_ALIM_RESTAUR_POPULAR"), QStringLiteral("ORIG_ALIM_DOACAO_GRP_RELIGIOSO"),
                          QStringLiteral("ORIG_ALIM_DOACAO_RESTAURANTE"), QStringLiteral("ORIG_ALIM_DOACAO_POPULAR"),
                          QStringLiteral("ORIG_ALIM_OUTROS"), QStringLiteral("EH_ACOMPANH_OUTRA_INSTITUICAO"),
                          QStringLiteral("OUTRA_INSTITUICAO_ACOMPANHA"), QStringLiteral("VISITA_FAMILIAR_FREQUENTEMENTE"),
                          QStringLiteral("GRAU_PARENTESCO_VISITADO_FREQ"), QStringLiteral("TEM_ACESSO_HIGIENE_PESSOAL"),
                          QStringLiteral("HIGIENE_PESSOAL_BANHO"), QStringLiteral("HIGIENE_PESSOAL_SANITARIO"),
                          QStringLiteral("HIGIENE_PESSOAL_BUCAL"), QStringLiteral("HIGIENE_PESSOAL_OUTROS")};

using RegrasFichaEsus::RacaDoPaciente;
QVariant RacaParaPaciente(const QVariant& raca)
{
    static const QMap<int, QString> m{{1, "1"}, {2, "2"}, {3, "4"}, {4, "3"}, {5, "5"}};
    return raca.isNull() || !m.contains(raca.toInt()) ? QVariant() : QVariant(m.value(raca.toInt()));
}

} // namespace

TfrmCadastroIndividual::TfrmCadastroIndividual(QWidget* parent)
    : TfrmFichaEsus(parent, QStringLiteral("CADASTRO_INDIVIDUAL"), QStringLiteral("CADASTRO_INDIVIDUAL"), campos())
{
    setObjectName(QStringLiteral("frmCadastroIndividual"));
    setWindowTitle(QStringLiteral("Cadastro Individual"));
    // Every sheet of all units, ordered by DATA_FICHA, COD and NOME_COMPLETO
    // (the code is the key, so the name never decides), read by key: the
    // list holds the codes, cdsFicha the sheet shown.
    cdsFicha->CommandText = QStringLiteral("select * from CADASTRO_INDIVIDUAL where COD = ?");
    ListaPorChave(QStringLiteral("select COD from CADASTRO_INDIVIDUAL order by DATA_FICHA, COD"));
    m_textos.codigoGerado = QStringLiteral("Cadastro individual foi gerado com o código ");
    m_textos.erroGravar = QStringLiteral("Erro ao gravar cadastro individual!");
    m_textos.naoLocalizado = QStringLiteral("Cadastro individualizado não localizado!");
    m_textos.exclusaoEmEdicao = QStringLiteral("Não é possível excluir, pois a ficha de cadastro individual está em edição");
    m_textos.confirmaExclusao = QStringLiteral("Confirma a exclusão da ficha de Cadastro Individual? ");
    m_textos.atualizacaoEmEdicao = QStringLiteral("O Cadastro Individual que você está tentando gerar atualização está em edição.\r\n"
                                                  "Por favor salve ou cancele as alterações pendentes para gerar uma atualização.");
    m_textos.nomePesquisa = QStringLiteral("Cadastro Individual");
    btnPesquisarProfissional = botao<QPushButton>(this, "btnPesquisarProfissional", QStringLiteral("Pesquisar Profissional"));
    btnPesquisarProfissional->setFocusPolicy(Qt::NoFocus);
    cabecalho->addWidget(btnPesquisarProfissional, 2, 4);
    connect(btnPesquisarProfissional, &QPushButton::clicked, this, &TfrmCadastroIndividual::btnPesquisarProfissionalClick);
    auto* atualizacao = caixa(QStringLiteral("FICHA_DE_ATUALIZACAO"), QStringLiteral("Ficha de Atualização"), this);
    atualizacao->setEnabled(false);
    atualizacao->setFocusPolicy(Qt::NoFocus);
    cabecalho->addWidget(atualizacao, 0, 4);
    montaPaginas();
    resize(900, 680);
}

// ---------------------------------------------------------------- controls

QWidget* TfrmCadastroIndividual::adiciona(const QString& campo, QWidget* controle)
{
    m_controles.insert(campo.toUpper(), controle);
    return controle;
}

TDBCheckEsus* TfrmCadastroIndividual::caixa(const QString& campo, const QString& texto, QWidget* pai)
{
    auto* c = new TDBCheckEsus(texto, cdsFicha, campo, pai);
    adiciona(campo, c);
    connect(c, &TDBCheckEsus::alterado, this, [this, campo] { if (!m_ajustando) Dependentes(campo); });
    return c;
}

TDBGrupoOpcoes* TfrmCadastroIndividual::grupo(const QString& campo, const QString& titulo, const Opcoes& opcoes, QWidget* pai,
                                              int colunas)
{
    auto* g = new TDBGrupoOpcoes(titulo, cdsFicha, campo, opcoes, pai, colunas);
    adiciona(campo, g);
    connect(g, &TDBGrupoOpcoes::alterado, this, [this, campo] { if (!m_ajustando) Dependentes(campo); });
    return g;
}

QLineEdit* TfrmCadastroIndividual::edita(const QString& campo, int tamanho, QWidget* pai, bool digitos)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QStringLiteral("dbedt") + campo);
    e->setMaxLength(tamanho);
    if (digitos) e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
    DataBinding::bindEdit(e, cdsFicha, campo);
    adiciona(campo, e);
    return e;
}

TDBDateEdit* TfrmCadastroIndividual::data(const QString& campo, QWidget* pai)
{
    auto* d = new TDBDateEdit(pai);
    d->setObjectName(QStringLiteral("dbedt") + campo);
    d->setMaximumWidth(110);
    d->SetDataSource(cdsFicha);
    d->SetDataField(campo);
    adiciona(campo, d);
    return d;
}

QComboBox* TfrmCadastroIndividual::lista(const QString& campo, QWidget* pai)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QStringLiteral("dblkcbb") + campo);
    DataBinding::bindComboBox(c, cdsFicha, campo);
    adiciona(campo, c);
    connect(c, qOverload<int>(&QComboBox::activated), this, [this, campo] { if (!m_ajustando) Dependentes(campo); });
    return c;
}

void TfrmCadastroIndividual::montaPaginas()
{
    pgcFicha = componente<QTabWidget>(this, "pgcFicha");
    corpo->addWidget(pgcFicha, 1);
    lblLegenda = new QLabel(QStringLiteral("Legenda: marcado \"Sim\", vazio \"Não\", acinzentado \"Não Informado\""), this);
    corpo->addWidget(lblLegenda);
    auto novaPagina = [this](QTabWidget* pai, const QString& titulo, const char* nome) {
        auto* p = componente<QWidget>(pai, nome);
        pai->addTab(p, titulo);
        return p;
    };
    auto linha = [](QWidget* pagina) {
        auto* g = qobject_cast<QGridLayout*>(pagina->layout());
        return g ? g : new QGridLayout(pagina);
    };
    auto campo = [&](QWidget* pagina, const QString& titulo, QWidget* controle) {
        QGridLayout* g = linha(pagina);
        const int r = g->rowCount();
        g->addWidget(rotulo(titulo, controle, pagina), r, 0);
        g->addWidget(controle, r, 1);
    };
    auto sozinho = [&](QWidget* pagina, QWidget* controle, int colunas = 2) {
        QGridLayout* g = linha(pagina);
        g->addWidget(controle, g->rowCount(), 0, 1, colunas);
    };

    // --- identification
    tsIdentificacao = novaPagina(pgcFicha, S("Identificação do Usuário / Cidadão"), "tsIdentificacao");
    QWidget* p = tsIdentificacao;
    auto* paciente = edita(QStringLiteral("COD_PACIENTE"), 18, p);
    paciente->setEnabled(false);
    btnVincularPaciente = botao<QPushButton>(p, "btnVincularPaciente", QStringLiteral("Vincular paciente cadastrado"));
    connect(btnVincularPaciente, &QPushButton::clicked, this, &TfrmCadastroIndividual::VinculaPaciente);
    campo(p, QStringLiteral("Paciente"), paciente);
    sozinho(p, btnVincularPaciente, 1);
    campo(p, S("Nº do Cartão SUS"), edita(QStringLiteral("CNS_CIDADAO"), 15, p, true));
    auto* recusa = new QGroupBox(S("Termo de recusa do cadastro individual da Atenção Básica "), p);
    (new QVBoxLayout(recusa))->addWidget(caixa(QStringLiteral("TERMO_RECUSA_CADASTRO"), QStringLiteral("Recusa de cadastro"), recusa));
    sozinho(p, recusa);
    auto* resp = new QGroupBox(S("Responsável familiar"), p);
    auto* gResp = new QGridLayout(resp);
    gResp->addWidget(caixa(QStringLiteral("RESPONSAVEL_FAMILIAR"), S("É responsável familiar"), resp), 0, 0, 1, 2);
    QWidget* w = edita(QStringLiteral("CNS_RESPONSAVEL_FAMILIAR"), 15, resp, true);
    gResp->addWidget(rotulo(S("Cartão SUS responsável"), w, resp), 1, 0);
    gResp->addWidget(w, 1, 1);
    w = data(QStringLiteral("DATA_NASC_RESPONSAVEL_FAMILIAR"), resp);
    gResp->addWidget(rotulo(QStringLiteral("Data de nascimento"), w, resp), 2, 0);
    gResp->addWidget(w, 2, 1);
    sozinho(p, resp);
    campo(p, QStringLiteral("Nome completo"), edita(QStringLiteral("NOME_COMPLETO"), 100, p));
    campo(p, QStringLiteral("Nome social"), edita(QStringLiteral("NOME_SOCIAL"), 100, p));
    auto* nascimento = data(QStringLiteral("DATA_NASCIMENTO"), p);
    campo(p, QStringLiteral("Data de nascimento"), nascimento);
    sozinho(p, grupo(QStringLiteral("SEXO_CIDADAO"), QStringLiteral("Sexo"),
                     {{QStringLiteral("Masculino"), QStringLiteral("M")}, {QStringLiteral("Feminino"), QStringLiteral("F")}}, p, 2));
    sozinho(p, grupo(QStringLiteral("RACA_COR"), QStringLiteral("Raça / Cor"),
                     {{QStringLiteral("Branca"), 1}, {QStringLiteral("Preta"), 2}, {QStringLiteral("Amarela"), 3},
                      {QStringLiteral("Parda"), 4}, {S("Indígena"), 5}},
                     p, 5));
    campo(p, QStringLiteral("Etnia"), lista(QStringLiteral("COD_ETNIA"), p));
    campo(p, S("Nº NIS (PIS/PASEP)"), edita(QStringLiteral("NUM_NIS_PIS_PASEP"), 11, p, true));
    campo(p, S("Nome completo da Mãe"), edita(QStringLiteral("NOME_COMPLETO_MAE"), 100, p));
    sozinho(p, caixa(QStringLiteral("NOME_COMPLETO_MAE_DESCONHECIDO"), QStringLiteral("Desconhecido"), p), 1);
    campo(p, QStringLiteral("Nome completo do Pai"), edita(QStringLiteral("NOME_COMPLETO_PAI"), 100, p));
    sozinho(p, caixa(QStringLiteral("NOME_COMPLETO_PAI_DESCONHECIDO"), QStringLiteral("Desconhecido"), p), 1);
    sozinho(p, grupo(QStringLiteral("NACIONALIDADE"), QStringLiteral("Nacionalidade"),
                     {{QStringLiteral("Brasileira"), 1}, {QStringLiteral("Naturalizado"), 2}, {QStringLiteral("Estrangeiro"), 3}}, p, 3));
    campo(p, S("Data naturalização"), data(QStringLiteral("DATA_NATURALIZACAO"), p));
    campo(p, S("Portaria naturalização"), edita(QStringLiteral("PORTARIA_NATURALIZACAO"), 16, p));
    campo(p, S("País de nascimento"), lista(QStringLiteral("COD_PAIS_NASCIMENTO"), p));
    campo(p, QStringLiteral("Data entrada no Brasil"), data(QStringLiteral("DATA_ENTRADA_BRASIL"), p));
    campo(p, S("Município de nascimento"), lista(QStringLiteral("COD_MUNICIPIO_NASC"), p));
    // Typed in the phone mask and kept as its digits.
    auto* celular = edita(QStringLiteral("CELULAR_CIDADAO"), 11, p);
    DataBinding::setEditMask(celular, QStringLiteral("\\(99\\)9999-99999;0;_"));
    campo(p, QStringLiteral("Telefone celular"), celular);
    campo(p, QStringLiteral("E-mail"), edita(QStringLiteral("EMAIL_CIDADAO"), 100, p));
    connect(nascimento, &QLineEdit::editingFinished, this, [this] {
        // A new birth date asks the child-responsible answers again.
        if (!EmEdicao() || m_ajustando) return;
        const QVariant agora = cdsFicha->Value(QStringLiteral("DATA_NASCIMENTO"));
        if (agora == cdsFicha->FieldByName(QStringLiteral("DATA_NASCIMENTO"))->OldValue() && cdsFicha->State() != TDataSetState::dsInsert)
            return;
        limpaCampos(QStringList{QStringLiteral("RESPONSAVEL_POR_CRIANCA")} + kCriancaCaixas);
        Dependentes(QString());
    });

    // --- socio-demographic
    tsSociodemografica = novaPagina(pgcFicha, S("Informações Sociodemográficas"), "tsSociodemografica");
    pgcSociodemografica = componente<QTabWidget>(tsSociodemografica, "pgcSociodemografica");
    (new QVBoxLayout(tsSociodemografica))->addWidget(pgcSociodemografica);
    tsParentesco = novaPagina(pgcSociodemografica, QStringLiteral("Parentesco / Escolaridade"), "tsParentesco");
    p = tsParentesco;
    sozinho(p, grupo(QStringLiteral("PARENTESCO"), S("Relação de parentesco com o responsável familiar"),
                     {{S("Cônjuge"), 137}, {S("Filho(a)"), 138}, {S("Enteado(a)"), 139}, {S("Neto(a)/Bisneto(a)"), 140},
                      {S("Pai/Mãe"), 141}, {S("Sogro(a)"), 142}, {S("Irmão/Irmã"), 143}, {S("Genro/Nora"), 144},
                      {S("Outro parente"), 145}, {S("Não parente"), 146}},
                     p, 2));
    sozinho(p, caixa(QStringLiteral("FREQUENTA_ESCOLA_CRECHE"), QStringLiteral("Frequenta Escola ou creche"), p));
    sozinho(p, grupo(QStringLiteral("GRAU_INSTRUCAO"), S("Qual é o curso mais elevado que frequenta ou frequentou"),
                     {{S("Creche"), 51}, {S("Pré-escola (exceto CA)"), 52}, {S("Classe Alfabetizada - CA"), 53},
                      {S("Ensino Fundamental 1ª a 4ª séries"), 54}, {S("Ensino Fundamental 5ª a 8ª séries"), 55},
                      {S("Ensino Fundamental Completo"), 56}, {S("Ensino Fundamental Especial"), 61},
                      {S("Ensino Fundamental EJA - séries iniciais (Supletivo 1ª a 4ª)"), 58},
                      {S("Ensino Fundamental EJA - séries finais (Supletivo 5ª a 9ª)"), 59},
                      {S("Ensino Médio, Médio 2º Ciclo (Científico, Técnico e etc)"), 60}, {S("Ensino Médio Especial"), 57},
                      {S("Ensino Médio EJA (Supletivo)"), 62},
                      {S("Superior, Aperfeiçoamento, Especialização, Mestrado, Doutorado"), 63},
                      {S("Alfabetização para Adultos (Mobral, etc)"), 64}, {S("Nenhum"), 65}},
                     p, 2));
    tsOutras = novaPagina(pgcSociodemografica, QStringLiteral("Outras"), "tsOutras");
    p = tsOutras;
    campo(p, S("Ocupação (CBO)"), lista(QStringLiteral("CBO_OCUPACAO"), p));
    sozinho(p, grupo(QStringLiteral("SITUACAO_MERCADO_TRABALHO"), S("Situação no mercado de trabalho"),
                     {{S("Empregador"), 66}, {S("Assalariado com carteira de trabalho"), 67},
                      {S("Assalariado sem carteira de trabalho"), 68}, {S("Autônomo com previdência social"), 69},
                      {S("Autônomo sem previdência social"), 70}, {S("Aposentado/Pensionista"), 71}, {S("Desempregado"), 72},
                      {S("Não trabalha"), 73}, {S("Outro"), 74}},
                     p, 2));
    const QString perguntaCrianca = S("Criança de 0 a 9 anos, com quem fica (responsável)? ");
    sozinho(p, grupo(QStringLiteral("RESPONSAVEL_POR_CRIANCA"), perguntaCrianca,
                     {{S("Adulto responsável"), 1}, {S("Outra(s) Criança(s)"), 2}, {S("Adolescente"), 133}, {S("Sozinha"), 3},
                      {S("Creche"), 134}, {S("Outro"), 4}},
                     p, 3));
    auto* criancas = componente<QGroupBox>(p, "gbRespCrianca");
    criancas->setTitle(perguntaCrianca);
    auto* gCriancas = new QGridLayout(criancas);
    const QStringList textosCrianca = {S("Adulto responsável"), S("Outra(s) criança(s)"), S("Adolescente"),
                                       S("Sozinha"), S("Creche"), S("Outro")};
    for (int i = 0; i < kCriancaCaixas.size(); ++i) gCriancas->addWidget(caixa(kCriancaCaixas[i], textosCrianca[i], criancas), i / 3, i % 3);
    m_controles.insert(QStringLiteral("GBRESPCRIANCA"), criancas);
    sozinho(p, criancas);
    sozinho(p, caixa(QStringLiteral("FREQUENTA_BENZEDEIRA"), QStringLiteral("Frequenta cuidador tradicional"), p));
    sozinho(p, caixa(QStringLiteral("PARTICIPA_GRUPO_COMUNITARIO"), S("Participa de algum grupo comunitário"), p));
    sozinho(p, caixa(QStringLiteral("POSSUI_PLANO_SAUDE_PRIVADO"), S("Possui plano de saúde privado"), p));
    sozinho(p, caixa(QStringLiteral("MEMBRO_COMUNIDADE_TRADICIONAL"), S("É membro de povo ou comunidade tradicional"), p));
    sozinho(p, edita(QStringLiteral("NOME_COMUNIDADE_TRADICIONAL"), 100, p));
    sozinho(p, caixa(QStringLiteral("INFORMAR_ORIENTACAO_SEXUAL"), S("Deseja informar orientação sexual"), p));
    sozinho(p, grupo(QStringLiteral("ORIENTACAO_SEXUAL"), QStringLiteral("Se sim, qual ?"),
                     {{S("Heterossexual"), 5}, {S("Gay"), 6}, {S("Lésbica"), 7}, {S("Bissexual"), 8}, {S("Travesti"), 9},
                      {S("Transsexual"), 10}, {S("Outro"), 11}},
                     p, 4));
    sozinho(p, caixa(QStringLiteral("INFORMAR_ORIENTACAO_SEXUAL_NOVO"), S("Deseja informar orientação sexual"), p));
    sozinho(p, grupo(QStringLiteral("ORIENTACAO_SEXUAL_NOVO"), QStringLiteral("Se sim, qual ?"),
                     {{S("Heterossexual"), 148}, {S("Homossexual (gay/lésbica)"), 153}, {S("Bissexual"), 154}, {S("Outro"), 155}}, p, 4));
    sozinho(p, caixa(QStringLiteral("INFORMAR_IDENTIDADE_GENERO"), S("Deseja informar identidade de gênero"), p));
    sozinho(p, grupo(QStringLiteral("IDENTIDADE_GENERO"), QStringLiteral("Se sim, qual ?"),
                     {{S("Homem transexual"), 149}, {S("Mulher transexual"), 150}, {S("Travesti"), 156}, {S("Outro"), 151}}, p, 4));
    sozinho(p, caixa(QStringLiteral("TEM_ALGUMA_DEFICIENCIA"), S("Tem alguma deficiência"), p));
    auto* deficiencias = new QWidget(p);
    auto* gDef = new QHBoxLayout(deficiencias);
    const QStringList textosDef = {S("Auditiva"), S("Visual"), S("Intelectual/Cognitiva"), S("Física"), S("Outra")};
    for (int i = 0; i < kDeficiencias.size(); ++i) gDef->addWidget(caixa(kDeficiencias[i], textosDef[i], deficiencias));
    sozinho(p, deficiencias);
    sozinho(p, grupo(QStringLiteral("MOTIVO_SAIDA_CADASTRO"), S("Saída do cidadão do cadastro"),
                     {{S("Óbito"), 135}, {S("Mudança de território"), 136}}, p, 2));
    campo(p, S("Data de Óbito:"), data(QStringLiteral("SAIDA_CADASTRO_DATA_OBITO"), p));

    // --- health questionnaire
    tsSaude = novaPagina(pgcFicha, S("Questionário Auto-Referido de Condições / Situações de Saúde"), "tsSaude");
    pgcSaude = componente<QTabWidget>(tsSaude, "pgcSaude");
    (new QVBoxLayout(tsSaude))->addWidget(pgcSaude);
    tsCondicoes = novaPagina(pgcSaude, S("Condições/Situações de Saúde Gerais"), "tsCondicoes");
    p = tsCondicoes;
    sozinho(p, grupo(QStringLiteral("SITUACAO_PESO"), S("Sobre seu peso, você se considera"),
                     {{S("Abaixo do Peso"), 21}, {S("Peso Adequado"), 22}, {S("Acima do Peso"), 23}}, p, 3));
    const QList<QPair<const char*, const char*>> condicoes = {
        {"EH_FUMANTE", "Está fumante"}, {"EH_DEPENDENTE_ALCOOL", "Faz uso do álcool"},
        {"EH_DEPENDENTE_OUTRAS_DROGAS", "Faz uso de outras drogas"}, {"TEM_HIPERTENSAO_ARTERIAL", "Tem Hipertensão Arterial"},
        {"TEM_DIABETES", "Tem diabetes"}, {"TEVE_AVC_DERRAME", "Teve AVC / Derrame"}, {"TEVE_INFARTO", "Teve infarto"},
        {"TEM_HANSENIASE", "Está com hanseníase"}, {"TEM_TUBERCULOSE", "Está com tuberculose"},
        {"TEM_TEVE_CANCER", "Tem ou teve câncer"},
        {"TRATAMENTO_PSIQUICO_PROB_MENTAL", "Teve diagnóstico de algum problema de saúde mental por profissional de saúde"},
        {"ESTA_ACAMADO", "Está acamado"}, {"ESTA_DOMICILIADO", "Está domiciliado"},
        {"USA_OUTRAS_PRATIC_INTEGR_COMPL", "Usa outras práticas integrativas e complementares"}};
    for (const auto& c : condicoes) sozinho(p, caixa(QLatin1String(c.first), S(c.second), p));
    auto tipos = [&](const char* mestre, const char* texto, const QStringList& kinds, const QStringList& textos) {
        sozinho(p, caixa(QLatin1String(mestre), S(texto), p));
        auto* caixaTipos = new QWidget(p);
        auto* l = new QHBoxLayout(caixaTipos);
        for (int i = 0; i < kinds.size(); ++i) l->addWidget(caixa(kinds[i], textos[i], caixaTipos));
        sozinho(p, caixaTipos);
    };
    tipos("TEM_TEVE_DOENCA_CARDIACA", "Tem doença cardíaca / do coração", kCardiacas,
          {S("Insuficiência Cardíaca"), S("Outro"), S("Não sabe")});
    tipos("TEM_TEVE_DOENCA_RINS", "Tem ou teve problemas nos rins", kRins, {S("Insuficiência Renal"), S("Outro"), S("Não sabe")});
    tipos("TEM_DOENCA_RESPIRATORIA", "Tem doença respiratória / no pulmão", kRespiratorias,
          {S("Asma"), S("DPOC/Enfisema"), S("Outro"), S("Não sabe")});
    sozinho(p, caixa(QStringLiteral("TEVE_INTERNADO_ULT_12_MESES"), S("Teve alguma internação nos últimos 12 meses"), p));
    campo(p, QStringLiteral("Se sim, por qual causa"), edita(QStringLiteral("CAUSA_INTERNACAO"), 100, p));
    sozinho(p, caixa(QStringLiteral("GESTANTE"), S("Está gestante"), p));
    campo(p, QStringLiteral("Se sim, qual a maternidade de referência"), edita(QStringLiteral("MATERNIDADE_REFERENCIA"), 100, p));
    sozinho(p, caixa(QStringLiteral("USA_PLANTAS_MEDICINAIS"), QStringLiteral("Usa plantas medicinais"), p));
    campo(p, QStringLiteral("Se sim, indique qual(is)"), edita(QStringLiteral("PLANTAS_MEDICINAIS"), 100, p));
    for (int i = 1; i <= 3; ++i)
        campo(p, QString::number(i) + QStringLiteral(" - Qual ?"), edita(QStringLiteral("OUTRA_CONDICAO_SAUDE_") + QString::number(i), 100, p));

    tsSituacaoRua = novaPagina(pgcSaude, S("Cidadão em situação de rua"), "tsSituacaoRua");
    p = tsSituacaoRua;
    sozinho(p, caixa(QStringLiteral("SITUACAO_RUA"), S("Está em situação de rua"), p));
    sozinho(p, grupo(QStringLiteral("TEMPO_SITUACAO_RUA"), S("Tempo em situação do rua"),
                     {{S("< 6 meses"), 17}, {S("6 a 12 meses"), 18}, {S("1 a 5 anos"), 19}, {S("> 5 anos"), 20}}, p, 4));
    sozinho(p, caixa(QStringLiteral("RECEBE_BENEFICIO"), S("Recebe algum benefício"), p));
    sozinho(p, caixa(QStringLiteral("POSSUI_REFERENCIA_FAMILIAR"), S("Possui referência familiar"), p));
    sozinho(p, grupo(QStringLiteral("QTDE_ALIMENTACOES_DIA"), S("Quantas vezes se alimenta ao dia"),
                     {{S("1 vez"), 34}, {S("2 ou 3 vezes"), 35}, {S("mais de 3 vezes"), 36}}, p, 3));
    auto* origem = new QGroupBox(S("Qual origem da alimentação"), p);
    auto* lOrigem = new QHBoxLayout(origem);
    const QList<QPair<const char*, const char*>> origens = {{"ORIG_ALIM_RESTAUR_POPULAR", "Restaurante popular"},
                                                            {"ORIG_ALIM_DOACAO_GRP_RELIGIOSO", "Doacao grupo religioso"},
                                                            {"ORIG_ALIM_DOACAO_RESTAURANTE", "Doação restaurante"},
                                                            {"ORIG_ALIM_DOACAO_POPULAR", "Doação de popular"},
                                                            {"ORIG_ALIM_OUTROS", "Outros"}};
    for (const auto& o : origens) lOrigem->addWidget(caixa(QLatin1String(o.first), S(o.second), origem));
    sozinho(p, origem);
    sozinho(p, caixa(QStringLiteral("EH_ACOMPANH_OUTRA_INSTITUICAO"), S("É acompanhado por outra instituição"), p));
    QLineEdit* outraInstituicao = edita(QStringLiteral("OUTRA_INSTITUICAO_ACOMPANHA"), 100, p);
    outraInstituicao->setAccessibleName(S("Outra instituição que acompanha"));
    sozinho(p, outraInstituicao);
    sozinho(p, caixa(QStringLiteral("VISITA_FAMILIAR_FREQUENTEMENTE"), S("Visita algum familiar com frequência"), p));
    campo(p, S("Se sim, qual é o grau de parentesco"), edita(QStringLiteral("GRAU_PARENTESCO_VISITADO_FREQ"), 100, p));
    tipos("TEM_ACESSO_HIGIENE_PESSOAL", "Tem acesso a higiene pessoal", kHigiene,
          {S("Banho"), S("Acesso ao sanitário"), S("Higiene bucal"), S("Outros")});

    m_paginas = {tsIdentificacao, tsParentesco, tsOutras, tsCondicoes, tsSituacaoRua};
    for (QWidget* pg : m_paginas)
        if (auto* g = qobject_cast<QGridLayout*>(pg->layout())) g->setRowStretch(g->rowCount(), 1);
}

// ---------------------------------------------------------------- state of the controls

bool TfrmCadastroIndividual::sim(const QString& campo) const { return CampoTexto(campo) == QLatin1String("S"); }

bool TfrmCadastroIndividual::nulo(const QString& campo) const { return CampoTexto(campo).isEmpty(); }

int TfrmCadastroIndividual::idade() const
{
    return RegrasFichaEsus::IdadeAnos(CampoData(QStringLiteral("DATA_NASCIMENTO")), CampoData(QStringLiteral("DATA_FICHA")));
}

void TfrmCadastroIndividual::limpaCampos(const QStringList& lista, const QVariant& valor)
{
    if (!cdsFicha->Active()) return;
    for (const QString& c : lista) {
        TField* f = cdsFicha->FindField(c);
        if (!f || f->Value() == valor || (f->IsNull() && valor.isNull())) continue;
        EditaSeNecessario();
        f->SetValue(valor);
    }
}

void TfrmCadastroIndividual::Dependentes(const QString& alterado)
{
    if (!cdsFicha->Active() || m_ajustando) return;
    const QScopedValueRollback<bool> ajustando(m_ajustando, true);
    const bool livre = !Bloqueada();
    // The answers a control governs lose their values only when the user
    // changed that control.
    auto habilita = [&](const QStringList& mestres, const QStringList& lista, bool on, const QVariant& vazio = QVariant()) {
        for (const QString& c : lista)
            if (QWidget* w = Controle(c)) w->setEnabled(livre && on);
        if (!on && !alterado.isEmpty() && mestres.contains(alterado)) limpaCampos(lista, vazio);
    };
    auto mostra = [&](const QString& mestre, const QStringList& lista, bool on) {
        for (const QString& c : lista)
            if (QWidget* w = Controle(c)) {
                w->setVisible(on);
                if (QWidget* r = qobject_cast<QWidget*>(w->parentWidget()))
                    for (QLabel* l : r->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                        if (l->buddy() == w) l->setVisible(on);
            }
        if (!on && alterado == mestre) limpaCampos(lista);
    };
    const int nac = CampoTexto(QStringLiteral("NACIONALIDADE")).toInt();
    auto M = [](const char* a, const char* b = nullptr) {
        QStringList l{QLatin1String(a)};
        if (b) l << QLatin1String(b);
        return l;
    };
    habilita(M("RESPONSAVEL_FAMILIAR"), {QStringLiteral("CNS_RESPONSAVEL_FAMILIAR"), QStringLiteral("DATA_NASC_RESPONSAVEL_FAMILIAR")},
             !sim(QStringLiteral("RESPONSAVEL_FAMILIAR")));
    habilita(M("NOME_COMPLETO_MAE_DESCONHECIDO"), {QStringLiteral("NOME_COMPLETO_MAE")}, !sim(QStringLiteral("NOME_COMPLETO_MAE_DESCONHECIDO")));
    habilita(M("NOME_COMPLETO_PAI_DESCONHECIDO"), {QStringLiteral("NOME_COMPLETO_PAI")}, !sim(QStringLiteral("NOME_COMPLETO_PAI_DESCONHECIDO")));
    habilita(M("RACA_COR"), {QStringLiteral("COD_ETNIA")}, CampoTexto(QStringLiteral("RACA_COR")) == QLatin1String("5"));
    mostra(QStringLiteral("NACIONALIDADE"), {QStringLiteral("DATA_NATURALIZACAO"), QStringLiteral("PORTARIA_NATURALIZACAO")}, nac == 2);
    mostra(QStringLiteral("NACIONALIDADE"), {QStringLiteral("COD_PAIS_NASCIMENTO"), QStringLiteral("DATA_ENTRADA_BRASIL")}, nac == 3);
    habilita(M("NACIONALIDADE"), {QStringLiteral("COD_MUNICIPIO_NASC")}, nac == 1);
    habilita(M("FREQUENTA_ESCOLA_CRECHE"), {QStringLiteral("GRAU_INSTRUCAO")}, sim(QStringLiteral("FREQUENTA_ESCOLA_CRECHE")));
    habilita(M("MEMBRO_COMUNIDADE_TRADICIONAL"), {QStringLiteral("NOME_COMUNIDADE_TRADICIONAL")}, sim(QStringLiteral("MEMBRO_COMUNIDADE_TRADICIONAL")));
    habilita(M("INFORMAR_ORIENTACAO_SEXUAL"), {QStringLiteral("ORIENTACAO_SEXUAL")}, sim(QStringLiteral("INFORMAR_ORIENTACAO_SEXUAL")));
    habilita(M("INFORMAR_ORIENTACAO_SEXUAL_NOVO"), {QStringLiteral("ORIENTACAO_SEXUAL_NOVO")}, sim(QStringLiteral("INFORMAR_ORIENTACAO_SEXUAL_NOVO")));
    habilita(M("INFORMAR_IDENTIDADE_GENERO"), {QStringLiteral("IDENTIDADE_GENERO")}, sim(QStringLiteral("INFORMAR_IDENTIDADE_GENERO")));
    habilita(M("TEM_ALGUMA_DEFICIENCIA"), kDeficiencias, sim(QStringLiteral("TEM_ALGUMA_DEFICIENCIA")));
    habilita(M("MOTIVO_SAIDA_CADASTRO"), {QStringLiteral("SAIDA_CADASTRO_DATA_OBITO")},
             CampoTexto(QStringLiteral("MOTIVO_SAIDA_CADASTRO")) == QLatin1String("135"));
    habilita(M("TEM_TEVE_DOENCA_CARDIACA"), kCardiacas, sim(QStringLiteral("TEM_TEVE_DOENCA_CARDIACA")), QStringLiteral("N"));
    habilita(M("TEM_TEVE_DOENCA_RINS"), kRins, sim(QStringLiteral("TEM_TEVE_DOENCA_RINS")), QStringLiteral("N"));
    habilita(M("TEM_DOENCA_RESPIRATORIA"), kRespiratorias, sim(QStringLiteral("TEM_DOENCA_RESPIRATORIA")), QStringLiteral("N"));
    habilita(M("TEVE_INTERNADO_ULT_12_MESES"), {QStringLiteral("CAUSA_INTERNACAO")}, sim(QStringLiteral("TEVE_INTERNADO_ULT_12_MESES")));
    habilita(M("GESTANTE"), {QStringLiteral("MATERNIDADE_REFERENCIA")}, sim(QStringLiteral("GESTANTE")));
    habilita(M("USA_PLANTAS_MEDICINAIS"), {QStringLiteral("PLANTAS_MEDICINAIS")}, sim(QStringLiteral("USA_PLANTAS_MEDICINAIS")));
    // Street situation: the page follows its box; the texts and hygiene
    // kinds follow their own boxes too.
    const bool rua = sim(QStringLiteral("SITUACAO_RUA"));
    habilita(M("SITUACAO_RUA"), kRua, rua);
    habilita(M("SITUACAO_RUA", "EH_ACOMPANH_OUTRA_INSTITUICAO"), {QStringLiteral("OUTRA_INSTITUICAO_ACOMPANHA")},
             rua && sim(QStringLiteral("EH_ACOMPANH_OUTRA_INSTITUICAO")));
    habilita(M("SITUACAO_RUA", "VISITA_FAMILIAR_FREQUENTEMENTE"), {QStringLiteral("GRAU_PARENTESCO_VISITADO_FREQ")},
             rua && sim(QStringLiteral("VISITA_FAMILIAR_FREQUENTEMENTE")));
    habilita(M("SITUACAO_RUA", "TEM_ACESSO_HIGIENE_PESSOAL"), kHigiene, rua && sim(QStringLiteral("TEM_ACESSO_HIGIENE_PESSOAL")));
    // Child responsible: the older radio group or, under the switch, six boxes;
    // only for a citizen under ten.
    const bool crianca = idade() < 10;
    Controle(QStringLiteral("RESPONSAVEL_POR_CRIANCA"))->setVisible(!Regras21());
    Controle(QStringLiteral("GBRESPCRIANCA"))->setVisible(Regras21());
    habilita({}, {QStringLiteral("RESPONSAVEL_POR_CRIANCA")}, crianca);
    habilita({}, kCriancaCaixas, crianca);
    for (const char* c : {"INFORMAR_ORIENTACAO_SEXUAL", "ORIENTACAO_SEXUAL"}) Controle(QLatin1String(c))->setVisible(!Regras21());
    for (const char* c : {"INFORMAR_ORIENTACAO_SEXUAL_NOVO", "ORIENTACAO_SEXUAL_NOVO", "INFORMAR_IDENTIDADE_GENERO", "IDENTIDADE_GENERO"})
        Controle(QLatin1String(c))->setVisible(Regras21());
}

// ---------------------------------------------------------------- window

void TfrmCadastroIndividual::FormShow(QObject* Sender)
{
    abreListas();
    TfrmFichaEsus::FormShow(Sender);
}

void TfrmCadastroIndividual::abreListas()
{
    auto carrega = [](QComboBox* c, const QString& sql) {
        c->clear();
        for (const QVariantList& r : dmConexao->SQLConexao.select(sql))
            c->addItem(r.value(1).toString().trimmed(), r.value(0));
    };
    carrega(qobject_cast<QComboBox*>(Controle(QStringLiteral("COD_ETNIA"))),
            QStringLiteral("select n.COD, coalesce(trim(n.SIGLA) || ' - ', '') || n.NOME from TAB_NOME n join TAB_TIPO t on "
                           "t.COD = n.TAB_TIPO_COD where upper(t.NOME) = 'ETNIA_INDIGENA' order by n.NOME"));
    carrega(qobject_cast<QComboBox*>(Controle(QStringLiteral("COD_PAIS_NASCIMENTO"))),
            QStringLiteral("select CODI_PAIS, NOME_PAIS from PAISES where coalesce(COD_PAIS_ESUS, 0) <> 31 order by NOME_PAIS"));
    carrega(qobject_cast<QComboBox*>(Controle(QStringLiteral("COD_MUNICIPIO_NASC"))),
            QStringLiteral("select c.CODI_CIDADES, c.NOME_CIDADES || coalesce(' - ' || u.SIGL_UEFE, '') from CIDADES c "
                           "left join UEFE u on u.CODI_UEFE = c.CODI_UEFE order by c.NOME_CIDADES"));
    carrega(qobject_cast<QComboBox*>(Controle(QStringLiteral("CBO_OCUPACAO"))),
            QStringLiteral("select CODIGO, trim(CODIGO) || ' - ' || DESCRICAO from CBO where ATIVO = 'S' order by DESCRICAO"));
}

void TfrmCadastroIndividual::MostraPrimeiraAba()
{
    pgcFicha->setCurrentWidget(tsIdentificacao);
}

void TfrmCadastroIndividual::NovaFicha()
{
    TfrmFichaEsus::NovaFicha();
    btnVincularPaciente->setEnabled(true);
}

void TfrmCadastroIndividual::ValoresNovaFicha()
{
    QStringList n{QStringLiteral("RESPONSAVEL_FAMILIAR"), QStringLiteral("TERMO_RECUSA_CADASTRO"),
                  QStringLiteral("NOME_COMPLETO_MAE_DESCONHECIDO"), QStringLiteral("NOME_COMPLETO_PAI_DESCONHECIDO")};
    n << kDeficiencias << kCardiacas << kRins << kRespiratorias << kHigiene;
    for (const QString& c : n) cdsFicha->SetValue(c, QStringLiteral("N"));
}

void TfrmCadastroIndividual::AoMover()
{
    Dependentes(QString());
    const bool novo = cdsFicha->State() == TDataSetState::dsInsert && CampoTexto(QStringLiteral("COD_CADASTRO_INDIVIDUAL_ORIGEM")).isEmpty();
    btnVincularPaciente->setEnabled(novo);
}

void TfrmCadastroIndividual::AplicaBloqueio(bool bloqueada)
{
    for (QWidget* pg : m_paginas)
        for (QWidget* w : pg->findChildren<QWidget*>())
            if (w != Controle(QStringLiteral("COD_PACIENTE")) && w != btnVincularPaciente
                && (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w)))
                w->setEnabled(!bloqueada);
    btnGravar->setEnabled(!bloqueada);
    if (!bloqueada) Dependentes(QString());
}

QStringList TfrmCadastroIndividual::ColunasNaoCopiadas() const
{
    // The update sheet's own audit starts empty.
    return TfrmFichaEsus::ColunasNaoCopiadas()
           + QStringList{QStringLiteral("SYS_USR_INS"), QStringLiteral("SYS_DTT_INS"), QStringLiteral("SYS_USR_ALT"),
                         QStringLiteral("SYS_DTT_ALT")};
}

void TfrmCadastroIndividual::AposGerarAtualizacao()
{
    cdsFicha->FieldByName(QStringLiteral("COD_PROFISSIONAL"))->Clear();
    btnVincularPaciente->setEnabled(false);
}

void TfrmCadastroIndividual::btnPesquisarProfissionalClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("NOME"), QStringLiteral("Nome do Profissional"), QStringLiteral("E"), 250);
    p->AdicionaColuna(QStringLiteral("CBO"), QStringLiteral("CBO"), QStringLiteral("C"), 70);
    p->AdicionaColuna(QStringLiteral("ATIVIDADE"), QStringLiteral("Atividade"), QStringLiteral("E"), 200);
    QString sql = QStringLiteral("select f.COD, f.NOME, fe.CBO, a.NOME as ATIVIDADE from FUNCIONARIOS f join FUNCESP fe on "
                                 "fe.CODFUNC = f.COD left join ATIVIDADESP a on a.COD = fe.CODESP where f.ATIVO = 'S' and "
                                 "fe.ATIVO = 'S' and fe.UNID = ?");
    p->Parametros = {dmConexao->CodigoUnidade.toInt()};
    if (Regras21())
        sql += QStringLiteral(" and (not exists (select 1 from ESUS_CBO_PROFISSIONAL_FICHA) or exists (select 1 from "
                              "ESUS_CBO_PROFISSIONAL_FICHA ef where ef.CBO = fe.CBO and upper(trim(ef.FICHA_ESUS)) = "
                              "'CADASTRO_INDIVIDUAL'))");
    sql += QStringLiteral(" order by f.NOME");
    p->ExecutaPesquisa(QStringLiteral("Profissionais"), QStringLiteral("COD"), QStringLiteral("NOME"), sql, QString(), QString());
    const QString codigo = p->ChaveRetorno;
    if (codigo.isEmpty() || !cdsFicha->Active()) return;
    const QString cbo = p->cdsPesqGen && p->cdsPesqGen->Active() ? p->cdsPesqGen->FieldByName(QStringLiteral("CBO"))->AsString().trimmed() : QString();
    EditaSeNecessario();
    cdsFicha->SetValue(QStringLiteral("COD_PROFISSIONAL"), codigo.toLongLong());
    cdsFicha->SetValue(QStringLiteral("COD_CBO"), cbo);
    AbreProfissionais();
    AbreEquipes(true);
}

QString TfrmCadastroIndividual::ExecutaPesquisaFichas()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("NOME_COMPLETO"), QStringLiteral("Nome do Paciente"), QStringLiteral("E"), 280);
    p->AdicionaColuna(QStringLiteral("DATA_FICHA"), QStringLiteral("Data do cadastro"), QStringLiteral("C"), 120);
    p->Parametros = {dmConexao->CodigoUnidade.toInt()};
    return p->Pesquisa(QStringLiteral("Cadastro Individual"), QStringLiteral("COD"), QStringLiteral("NOME_COMPLETO"),
                       QStringLiteral("select COD, NOME_COMPLETO, DATA_FICHA from CADASTRO_INDIVIDUAL where COD_UNIDADE = ? "
                                      "order by DATA_FICHA, NOME_COMPLETO"),
                       false);
}

// ---------------------------------------------------------------- patient link

void TfrmCadastroIndividual::VinculaPaciente()
{
    if (!cdsFicha->Active() || !CampoTexto(QStringLiteral("COD_CADASTRO_INDIVIDUAL_ORIGEM")).isEmpty()) return;
    QString codigo;
    PesquisaPacientes()->Pesquisa(codigo);
    if (!codigo.trimmed().isEmpty()) TomaPaciente(codigo.toLongLong());
}

void TfrmCadastroIndividual::TomaPaciente(qint64 codigo)
{
    const auto linhas = dmConexao->SQLConexao.select(
        QStringLiteral("select CODI_PACIENTES, NSUS, NOME_PACIENTES, NASC_PACIENTES, NMAE_PACIENTES, NPAI_PACIENTES, "
                       "SEXO_PACIENTES, COD_MUNICIPIO_NASC, RACA from PACIENTES where CODI_PACIENTES = ?"),
        {codigo});
    if (linhas.isEmpty() || !cdsFicha->Active()) return;
    const QVariantList& p = linhas.front();
    EditaSeNecessario();
    const QScopedValueRollback<bool> ajustando(m_ajustando, true);
    cdsFicha->SetValue(QStringLiteral("COD_PACIENTE"), p.value(0));
    cdsFicha->SetValue(QStringLiteral("CNS_CIDADAO"), p.value(1).toString().trimmed().left(15));
    cdsFicha->SetValue(QStringLiteral("NOME_COMPLETO"), p.value(2).toString().trimmed().left(100));
    cdsFicha->SetValue(QStringLiteral("DATA_NASCIMENTO"), p.value(3));
    cdsFicha->SetValue(QStringLiteral("NOME_COMPLETO_MAE"), p.value(4).toString().trimmed().left(100));
    cdsFicha->SetValue(QStringLiteral("NOME_COMPLETO_PAI"), p.value(5).toString().trimmed().left(100));
    const QString sexo = p.value(6).toString().trimmed().toUpper();
    cdsFicha->SetValue(QStringLiteral("SEXO_CIDADAO"), sexo == QLatin1String("F") || sexo == QLatin1String("M") ? QVariant(sexo) : QVariant());
    cdsFicha->SetValue(QStringLiteral("COD_MUNICIPIO_NASC"), p.value(7));
    const QVariant raca = RacaDoPaciente(p.value(8).toString());
    if (!raca.isNull()) cdsFicha->SetValue(QStringLiteral("RACA_COR"), raca);
    m_ajustando = false;
    Dependentes(QString());
}

// The identification of the sheet written into the linked patient. An empty
// field of the sheet leaves the patient's column as it is; a user who may
// only read the patient register changes nothing there, and one who may not
// rename patients leaves the name.
void TfrmCadastroIndividual::AtualizaPaciente()
{
    const qint64 paciente = cdsFicha->Value(QStringLiteral("COD_PACIENTE")).toLongLong();
    if (paciente <= 0) return;
    try {
        if (TFuncaoConfig::VerificaPermissao(QStringLiteral("TfrmPaciente"), QString(), QStringLiteral("1"))) {
            Dialogs::message(TMsgIcon::Warning, QStringLiteral("Aviso"),
                             QStringLiteral("Usuário não tem permissão para alterar o cadastro do paciente: "
                                            "os dados do paciente não foram atualizados."));
            return;
        }
        const bool renomeia = TFuncaoConfig::LeConfigUsuario(QString(), QStringLiteral("Alterar_Nome_Pac"), QStringLiteral("F"))
                              != QLatin1String("N");
        TClientDataSet pac(nullptr, QStringLiteral("cdsPacienteEsus"));
        pac.SetConnection(&dmConexao->SQLConexao);
        pac.CommandText = QStringLiteral("select CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES, NMAE_PACIENTES, NPAI_PACIENTES, "
                                         "SEXO_PACIENTES, RACA, COD_ETNIA, NSUS, COD_MUNICIPIO_NASC, FONE2, EMAIL, PIS "
                                         "from PACIENTES where CODI_PACIENTES = ?");
        pac.SetParams({paciente});
        pac.SetKeyFields({QStringLiteral("CODI_PACIENTES")});
        pac.Open();
        if (pac.IsEmpty()) return;
        pac.Edit();
        auto copia = [&](const char* coluna, const QVariant& valor) {
            if (valor.isNull() || valor.toString().trimmed().isEmpty()) return;
            TField* f = pac.FieldByName(QLatin1String(coluna));
            if (f->AsString() != valor.toString()) f->SetValue(valor);
        };
        auto campo = [this](const char* c) { return cdsFicha->Value(QLatin1String(c)); };
        const QString nome = CampoTexto(QStringLiteral("NOME_COMPLETO"));
        bool nomeRecusado = false;
        if (renomeia) copia("NOME_PACIENTES", campo("NOME_COMPLETO"));
        else nomeRecusado = !nome.isEmpty() && nome != pac.FieldByName(QStringLiteral("NOME_PACIENTES"))->AsString().trimmed();
        copia("NASC_PACIENTES", campo("DATA_NASCIMENTO"));
        copia("NMAE_PACIENTES", campo("NOME_COMPLETO_MAE"));
        copia("NPAI_PACIENTES", campo("NOME_COMPLETO_PAI"));
        copia("SEXO_PACIENTES", campo("SEXO_CIDADAO"));
        copia("RACA", RacaParaPaciente(campo("RACA_COR")));
        copia("COD_ETNIA", campo("COD_ETNIA"));
        copia("NSUS", campo("CNS_CIDADAO"));
        copia("COD_MUNICIPIO_NASC", campo("COD_MUNICIPIO_NASC"));
        copia("FONE2", campo("CELULAR_CIDADAO"));
        copia("EMAIL", campo("EMAIL_CIDADAO"));
        copia("PIS", campo("NUM_NIS_PIS_PASEP"));
        pac.Post();
        if (pac.ChangeCount() > 0) {
            TAuditoriaAdiada auditoria;
            auto tr = dmConexao->SQLConexao.startTransaction();
            TPendingApply aplicacao;
            try {
                TCopiaDelta delta;
                delta.CopiaDe(pac);
                LogarDelta(QStringLiteral("Pacientes"),
                           QStringLiteral("[") + QString::number(paciente) + QStringLiteral(" - ")
                               + pac.FieldByName(QStringLiteral("NOME_PACIENTES"))->AsString() + QStringLiteral("]"),
                           QStringLiteral("M"), &pac, &delta);
                aplicacao.Apply(*tr, {&pac});
                tr->commit();
            } catch (...) {
                if (tr->isActive()) tr->rollback();
                auditoria.Descarta();
                throw;
            }
            aplicacao.Commit();
            try {
                auditoria.Grava();
            } catch (const DbError& e) {
                // The patient is saved: a log database out of reach cannot undo it.
                TfrmCustomBase::RegistraErro(QStringLiteral("Auditoria do paciente não gravada no banco de log."), &e);
            }
        }
        if (nomeRecusado)
            Dialogs::message(TMsgIcon::Warning, QStringLiteral("Aviso"),
                             QStringLiteral("Usuário não tem permissão para alterar nome do Paciente: "
                                            "o nome do paciente não foi atualizado."));
    } catch (const std::exception& e) {
        Dialogs::message(TMsgIcon::Warning, QStringLiteral("Erro"),
                         TextoErroGravacao(QStringLiteral("Erro ao atualizar dados do cadastro do paciente."), e,
                                           QStringLiteral("PACIENTES")));
    }
}

// ---------------------------------------------------------------- check and save

void TfrmCadastroIndividual::ValidaFicha(TListaErrosFicha& erros)
{
    const bool recusa = sim(QStringLiteral("TERMO_RECUSA_CADASTRO"));
    const QDate dataFicha = CampoData(QStringLiteral("DATA_FICHA"));
    const QDate limite = RegrasFichaEsus::LimiteNascimento(dataFicha);
    auto ctl = [this](const char* c) { return Controle(QLatin1String(c)); };
    // 1. 2.
    RegrasFichaEsus::TTextosData textos;
    textos.vazia = QStringLiteral("Informe a data do cadastro");
    textos.posterior = QStringLiteral("Data do cadastro não pode ser posterior a data atual");
    textos.anteriorNovaInicio = QStringLiteral("Data da ficha não pode ser anterior a ");
    textos.anteriorNovaFim = QStringLiteral(" dias da data atual ");
    textos.anteriorSalvaInicio = QStringLiteral("Data da ficha não pode ser anterior ");
    textos.anteriorSalvaFim = QStringLiteral(" dias do lançamento ");
    ValidaCabecalho(erros, textos, QStringLiteral("Informe o profissional"), QStringLiteral("Informe o CBO do profissional"),
                    QStringLiteral("O CBO do profissional selecionado não é permitido para a ficha de cadastro individual"));
    // 3.
    if (CampoTexto(QStringLiteral("MOTIVO_SAIDA_CADASTRO")) == QLatin1String("135") && !CampoData(QStringLiteral("SAIDA_CADASTRO_DATA_OBITO")).isValid())
        erros.Adiciona(QStringLiteral("Informe a data de óbito do cidadão"), ctl("SAIDA_CADASTRO_DATA_OBITO"), tsOutras);
    // 4.
    const QString cns = CampoTexto(QStringLiteral("CNS_CIDADAO"));
    if (!cns.isEmpty() && !TFuncaoGeral::ValidaCNS(cns))
        erros.Adiciona(QStringLiteral("Cartão SUS do cidadão digitado é inválido"), ctl("CNS_CIDADAO"), tsIdentificacao);
    const QString cnsResp = CampoTexto(QStringLiteral("CNS_RESPONSAVEL_FAMILIAR"));
    if (!cnsResp.isEmpty() && !TFuncaoGeral::ValidaCNS(cnsResp))
        erros.Adiciona(QStringLiteral("Cartão SUS do responsável familiar digitado é inválido"), ctl("CNS_RESPONSAVEL_FAMILIAR"),
                       tsIdentificacao);
    // 5.
    const QDate nascResp = CampoData(QStringLiteral("DATA_NASC_RESPONSAVEL_FAMILIAR"));
    // The sheet-date limits hold only for a sheet date (an empty one is listed above).
    if (!sim(QStringLiteral("RESPONSAVEL_FAMILIAR")) && nascResp.isValid() && dataFicha.isValid()) {
        if (nascResp > dataFicha)
            erros.Adiciona(QStringLiteral("Data de nascimento do responsável não pode ser posterior a data de atendimento"),
                           ctl("DATA_NASC_RESPONSAVEL_FAMILIAR"), tsIdentificacao);
        else if (nascResp < limite)
            erros.Adiciona(QStringLiteral("Data de nascimento do responsável não pode ser anterior a ") + limite.toString(QStringLiteral("dd/MM/yyyy")),
                           ctl("DATA_NASC_RESPONSAVEL_FAMILIAR"), tsIdentificacao);
    }
    // 6.
    const QString nome = CampoTexto(QStringLiteral("NOME_COMPLETO"));
    if (!recusa && nome.isEmpty()) erros.Adiciona(QStringLiteral("Informe o nome do cidadão"), ctl("NOME_COMPLETO"), tsIdentificacao);
    // 7.
    const QDate nasc = CampoData(QStringLiteral("DATA_NASCIMENTO"));
    if (!recusa && !nasc.isValid()) erros.Adiciona(QStringLiteral("Informe a data de nascimento"), ctl("DATA_NASCIMENTO"), tsIdentificacao);
    if (nasc.isValid() && dataFicha.isValid()) {
        if (nasc > dataFicha)
            erros.Adiciona(QStringLiteral("Data de nascimento não pode ser posterior a data de atendimento"), ctl("DATA_NASCIMENTO"), tsIdentificacao);
        else if (nasc < limite)
            erros.Adiciona(QStringLiteral("Data de nascimento não pode ser anterior a ") + limite.toString(QStringLiteral("dd/MM/yyyy")),
                           ctl("DATA_NASCIMENTO"), tsIdentificacao);
    }
    // 8.
    if (!recusa) {
        if (CampoTexto(QStringLiteral("NOME_COMPLETO_MAE")).isEmpty() && !sim(QStringLiteral("NOME_COMPLETO_MAE_DESCONHECIDO")))
            erros.Adiciona(QStringLiteral("Informe o nome da mãe"), ctl("NOME_COMPLETO_MAE"), tsIdentificacao);
        if (CampoTexto(QStringLiteral("NOME_COMPLETO_PAI")).isEmpty() && !sim(QStringLiteral("NOME_COMPLETO_PAI_DESCONHECIDO")))
            erros.Adiciona(QStringLiteral("Informe o nome do pai"), ctl("NOME_COMPLETO_PAI"), tsIdentificacao);
        if (nulo(QStringLiteral("SEXO_CIDADAO"))) erros.Adiciona(QStringLiteral("Informe o sexo do cidadão"), ctl("SEXO_CIDADAO"), tsIdentificacao);
        if (nulo(QStringLiteral("RACA_COR"))) erros.Adiciona(QStringLiteral("Informe a raça/cor"), ctl("RACA_COR"), tsIdentificacao);
    }
    // 9.
    const int nac = CampoTexto(QStringLiteral("NACIONALIDADE")).toInt();
    if (nac == 2) {
        const QDate natur = CampoData(QStringLiteral("DATA_NATURALIZACAO"));
        if (CampoTexto(QStringLiteral("PORTARIA_NATURALIZACAO")).isEmpty() || !natur.isValid())
            erros.Adiciona(QStringLiteral("Para cidadão Naturalizado, informe a Portaria e data de Naturalização"),
                           ctl("PORTARIA_NATURALIZACAO"), tsIdentificacao);
        if (natur.isValid() && dataFicha.isValid() && natur > dataFicha)
            erros.Adiciona(QStringLiteral("Data de naturalização não pode ser posterior a data de atendimento"), ctl("DATA_NATURALIZACAO"),
                           tsIdentificacao);
        if (natur.isValid() && nasc.isValid() && natur < nasc)
            erros.Adiciona(QStringLiteral("Data de naturalização não pode ser anterior a data de nascimento"), ctl("DATA_NATURALIZACAO"),
                           tsIdentificacao);
    } else if (nac == 3) {
        const QDate entrada = CampoData(QStringLiteral("DATA_ENTRADA_BRASIL"));
        if (nulo(QStringLiteral("COD_PAIS_NASCIMENTO")) || !entrada.isValid())
            erros.Adiciona(QStringLiteral("Para cidadão estrangeiro, informe o país de nascimento e a data de entrada no brasil"),
                           ctl("COD_PAIS_NASCIMENTO"), tsIdentificacao);
        if (entrada.isValid() && dataFicha.isValid() && entrada > dataFicha)
            erros.Adiciona(QStringLiteral("Data de entrada no Brasil não pode ser posterior a data de atendimento"), ctl("DATA_ENTRADA_BRASIL"),
                           tsIdentificacao);
        if (entrada.isValid() && nasc.isValid() && entrada < nasc)
            erros.Adiciona(QStringLiteral("Data de entrada no Brasil não pode ser anterior a data de nascimento"), ctl("DATA_ENTRADA_BRASIL"),
                           tsIdentificacao);
    } else if (!recusa && nac == 0) {
        erros.Adiciona(QStringLiteral("Informe a nacionalidade"), ctl("NACIONALIDADE"), tsIdentificacao);
    }
    // 10. 11. 12.
    if (!recusa && nac == 1 && nulo(QStringLiteral("COD_MUNICIPIO_NASC")))
        erros.Adiciona(QStringLiteral("Informe o município de nascimento"), ctl("COD_MUNICIPIO_NASC"), tsIdentificacao);
    if (CampoTexto(QStringLiteral("RACA_COR")) == QLatin1String("5") && nulo(QStringLiteral("COD_ETNIA")))
        erros.Adiciona(QStringLiteral("Informe a etnia indígena"), ctl("COD_ETNIA"), tsIdentificacao);
    if (!recusa && nulo(QStringLiteral("FREQUENTA_ESCOLA_CRECHE")))
        erros.Adiciona(QStringLiteral("Informe se o cidadão frequenta a escola"), ctl("FREQUENTA_ESCOLA_CRECHE"), tsParentesco);
    // 13.
    if (Regras21()) {
        if (sim(QStringLiteral("INFORMAR_ORIENTACAO_SEXUAL_NOVO")) && nulo(QStringLiteral("ORIENTACAO_SEXUAL_NOVO")))
            erros.Adiciona(QStringLiteral("Informe a orientação sexual"), ctl("ORIENTACAO_SEXUAL_NOVO"), tsOutras);
        if (sim(QStringLiteral("INFORMAR_IDENTIDADE_GENERO")) && nulo(QStringLiteral("IDENTIDADE_GENERO")))
            erros.Adiciona(QStringLiteral("Informe a identidade de gênero"), ctl("IDENTIDADE_GENERO"), tsOutras);
        bool algum = false;
        for (const QString& c : kCriancaCaixas) algum = algum || sim(c);
        if (algum && nasc.isValid() && dataFicha.isValid() && idade() > 9)
            erros.Adiciona(QStringLiteral("Não é permitido informar o responsável por criança se o cidadão tiver idade superior a 9 anos"),
                           Controle(kCriancaCaixas.first()), tsOutras);
    } else if (sim(QStringLiteral("INFORMAR_ORIENTACAO_SEXUAL")) && nulo(QStringLiteral("ORIENTACAO_SEXUAL"))) {
        erros.Adiciona(QStringLiteral("Informe a orientação sexual / Identidade de gênero"), ctl("ORIENTACAO_SEXUAL"), tsOutras);
    }
    // 14.
    if (!recusa && nulo(QStringLiteral("TEM_ALGUMA_DEFICIENCIA"))) {
        erros.Adiciona(QStringLiteral("Informe se o cidadão possui deficiência"), ctl("TEM_ALGUMA_DEFICIENCIA"), tsOutras);
    } else if (sim(QStringLiteral("TEM_ALGUMA_DEFICIENCIA"))) {
        bool algum = false;
        for (const QString& c : kDeficiencias) algum = algum || sim(c);
        if (!algum) erros.Adiciona(QStringLiteral("Informe qual tipo de deficiência o cidadão possui"), ctl("DEFICIENCIA_AUDITIVA"), tsOutras);
    }
    // 15.
    if (sim(QStringLiteral("GESTANTE"))) {
        if (CampoTexto(QStringLiteral("SEXO_CIDADAO")) == QLatin1String("M"))
            erros.Adiciona(QStringLiteral("Não é permitido marcar como gestante um cidadão do sexo masculino"), ctl("GESTANTE"), tsCondicoes);
        else if (nasc.isValid() && (idade() < 12 || idade() > 60))
            erros.Adiciona(QStringLiteral("Cidadão não pode ser informado como gestante quando idade for menor que 12 ou maior que 60 anos"),
                           ctl("GESTANTE"), tsCondicoes);
    }
    // 16.
    auto semTipo = [this](const QString& mestre, const QStringList& tipos) {
        if (!sim(mestre)) return false;
        for (const QString& c : tipos)
            if (sim(c)) return false;
        return true;
    };
    if (semTipo(QStringLiteral("TEM_TEVE_DOENCA_CARDIACA"), kCardiacas))
        erros.Adiciona(QStringLiteral("Informe a(s) doença(s) cardíaca(s) do cidadão"), ctl("TEM_TEVE_DOENCA_CARDIACA"), tsCondicoes);
    if (semTipo(QStringLiteral("TEM_TEVE_DOENCA_RINS"), kRins))
        erros.Adiciona(QStringLiteral("Informe o(s) problema(s) nos rins do cidadão"), ctl("TEM_TEVE_DOENCA_RINS"), tsCondicoes);
    if (semTipo(QStringLiteral("TEM_DOENCA_RESPIRATORIA"), kRespiratorias))
        erros.Adiciona(QStringLiteral("Informe a(s) doença(s) respiratória(s) do cidadão"), ctl("TEM_DOENCA_RESPIRATORIA"), tsCondicoes);
    // 17. 18.
    if (!recusa && sim(QStringLiteral("TEVE_INTERNADO_ULT_12_MESES")) && CampoTexto(QStringLiteral("CAUSA_INTERNACAO")).isEmpty())
        erros.Adiciona(QStringLiteral("Informe a causa da internação"), ctl("CAUSA_INTERNACAO"), tsCondicoes);
    if (!recusa && nulo(QStringLiteral("SITUACAO_RUA"))) {
        erros.Adiciona(QStringLiteral("Informe se o cidadão está em situação de rua"), ctl("SITUACAO_RUA"), tsSituacaoRua);
        pgcFicha->setCurrentWidget(tsSaude);
        pgcSaude->setCurrentWidget(tsSituacaoRua);
    }
    // 19.
    if (semTipo(QStringLiteral("TEM_ACESSO_HIGIENE_PESSOAL"), kHigiene))
        erros.Adiciona(QStringLiteral("Informe o tipo de higiene pessoal ao qual o cidadão possui acesso"), ctl("TEM_ACESSO_HIGIENE_PESSOAL"),
                       tsSituacaoRua);
    // 20. The name's format, only when nothing else is wrong.
    if (erros.Vazia() && !recusa) {
        const QString mae = CampoTexto(QStringLiteral("NOME_COMPLETO_MAE"));
        if (RegrasFichaEsus::NomeFormatoInvalido(nome)) {
            erros.Substitui(RegrasFichaEsus::MensagemNomeInvalido(QStringLiteral("O nome do cidadão informado está em um formato inválido! ")),
                            ctl("NOME_COMPLETO"), tsIdentificacao);
            pgcFicha->setCurrentWidget(tsIdentificacao);
        } else if (!mae.isEmpty() && RegrasFichaEsus::NomeFormatoInvalido(mae)) {
            erros.Substitui(
                RegrasFichaEsus::MensagemNomeInvalido(QStringLiteral("O nome completo da mãe informado está em um formato inválido! ")),
                ctl("NOME_COMPLETO_MAE"), tsIdentificacao);
            pgcFicha->setCurrentWidget(tsIdentificacao);
        }
    }
}

void TfrmCadastroIndividual::AntesDePostar(bool novo)
{
    // A box the user emptied (the Cartão SUS, the social name...) stores no
    // value, not an empty text.
    for (auto it = m_controles.constBegin(); it != m_controles.constEnd(); ++it) {
        if (!qobject_cast<QLineEdit*>(it.value())) continue;
        TField* f = cdsFicha->FindField(it.key());
        if (f && !f->IsNull() && f->Value().typeId() == QMetaType::QString && f->AsString().trimmed().isEmpty()) f->Clear();
    }
    if (!novo) return;
    cdsFicha->SetValue(QStringLiteral("SYS_USR_INS"), dmConexao->NomeUsuario.left(50));
    if (!sim(QStringLiteral("FICHA_DE_ATUALIZACAO"))) cdsFicha->FieldByName(QStringLiteral("COD_CADASTRO_INDIVIDUAL_ORIGEM"))->Clear();
}

// The window writes the user columns; the server writes the moments.
void TfrmCadastroIndividual::GravaAuditoria(bool novo)
{
    if (novo || cdsFicha->UpdateStatus() != TUpdateStatus::usModified) return;
    cdsFicha->Edit();
    cdsFicha->SetValue(QStringLiteral("SYS_USR_ALT"), dmConexao->NomeUsuario.left(50));
    cdsFicha->Post();
}

void TfrmCadastroIndividual::PosGravacao(bool novo)
{
    Q_UNUSED(novo);
    if (!CampoTexto(QStringLiteral("COD_PACIENTE")).isEmpty()) AtualizaPaciente();
}
